object Form_Importar_TXT: TForm_Importar_TXT
  Left = 0
  Top = 0
  Caption = 'Import text'
  ClientHeight = 300
  ClientWidth = 420
  Color = clBtnFace
  object LabelSeparador1: TLabel
    Left = 8
    Top = 12
    Width = 150
    Height = 16
    Caption = 'Column separators'
  end
  object EditSeparador1: TEdit
    Left = 160
    Top = 8
    Width = 60
    Height = 22
  end
  object LabelSeparador2: TLabel
    Left = 230
    Top = 12
    Width = 110
    Height = 16
    Caption = 'Sub-column separators'
  end
  object EditSeparador2: TEdit
    Left = 350
    Top = 8
    Width = 60
    Height = 22
  end
  object LabelLinea: TLabel
    Left = 8
    Top = 38
    Width = 404
    Height = 16
    Anchors = [akLeft, akTop, akRight]
  end
  object ListColumnas: TListBox
    Left = 8
    Top = 60
    Width = 404
    Height = 160
    Anchors = [akLeft, akTop, akRight, akBottom]
  end
  object LabelCampo: TLabel
    Left = 8
    Top = 234
    Width = 100
    Height = 16
    Anchors = [akLeft, akBottom]
    Caption = 'Field of the column'
  end
  object ComboCampo: TComboBox
    Left = 120
    Top = 230
    Width = 292
    Height = 22
    Anchors = [akLeft, akRight, akBottom]
    Style = csDropDownList
  end
  object ButtonOK: TButton
    Left = 224
    Top = 266
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&OK'
    ModalResult = 1
  end
  object ButtonCancelar: TButton
    Left = 322
    Top = 266
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    ModalResult = 2
  end
end
