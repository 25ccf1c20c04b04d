object Form_Pregunta_Radios: TForm_Pregunta_Radios
  Left = 0
  Top = 0
  Caption = 'Choose'
  ClientHeight = 200
  ClientWidth = 320
  Color = clBtnFace
  object LabelTexto: TLabel
    Left = 8
    Top = 8
    Width = 304
    Height = 16
    Anchors = [akLeft, akTop, akRight]
    Caption = ''
  end
  object PanelOpciones: TPanel
    Left = 8
    Top = 30
    Width = 304
    Height = 128
    Anchors = [akLeft, akTop, akRight, akBottom]
    Color = clBtnFace
  end
  object ButtonOK: TButton
    Left = 124
    Top = 166
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&OK'
    ModalResult = 1
  end
  object ButtonCancel: TButton
    Left = 222
    Top = 166
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    ModalResult = 2
  end
end
