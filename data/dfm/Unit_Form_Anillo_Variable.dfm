object Form_Anillo_Variable: TForm_Anillo_Variable
  Left = 0
  Top = 0
  Caption = 'Variable rings'
  ClientHeight = 116
  ClientWidth = 300
  Color = clBtnFace
  object LabelRadio: TLabel
    Left = 8
    Top = 12
    Width = 120
    Height = 16
    Caption = 'Radius (m):'
  end
  object EditRadio: TEdit
    Left = 136
    Top = 8
    Width = 156
    Height = 24
    Anchors = [akLeft, akTop, akRight]
  end
  object LabelNumero: TLabel
    Left = 8
    Top = 44
    Width = 120
    Height = 16
    Caption = 'Number of rings:'
  end
  object EditNumero: TEdit
    Left = 136
    Top = 40
    Width = 156
    Height = 24
    Anchors = [akLeft, akTop, akRight]
  end
  object ButtonOK: TButton
    Left = 132
    Top = 82
    Width = 76
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&OK'
    ModalResult = 1
  end
  object ButtonCancelar: TButton
    Left = 216
    Top = 82
    Width = 76
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    ModalResult = 2
  end
end
