object Form_Guardar_Todo: TForm_Guardar_Todo
  Left = 0
  Top = 0
  Caption = 'Save'
  ClientHeight = 260
  ClientWidth = 380
  Color = clBtnFace
  object LabelTexto: TLabel
    Left = 8
    Top = 8
    Width = 364
    Height = 16
    Caption = 'These elements have changes. Save the checked ones?'
  end
  object PanelLista: TPanel
    Left = 8
    Top = 30
    Width = 364
    Height = 186
    Anchors = [akLeft, akTop, akRight, akBottom]
    Color = clWhite
  end
  object ButtonGuardar: TButton
    Left = 86
    Top = 226
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Save'
    ModalResult = 1
  end
  object ButtonNoGuardar: TButton
    Left = 184
    Top = 226
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = 'Do not save'
    ModalResult = 7
  end
  object ButtonCancelar: TButton
    Left = 282
    Top = 226
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    ModalResult = 2
  end
end
