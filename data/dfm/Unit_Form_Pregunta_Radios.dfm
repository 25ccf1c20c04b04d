object Form_Pregunta_Radios: TForm_Pregunta_Radios
  Left = 0
  Top = 0
  Caption = 'Choose'
  ClientHeight = 220
  ClientWidth = 340
  Color = clBtnFace
  object RadioGroup: TGroupBox
    Left = 8
    Top = 8
    Width = 324
    Height = 168
    Anchors = [akLeft, akTop, akRight, akBottom]
    Caption = ''
  end
  object BotOk: TButton
    Left = 144
    Top = 186
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&OK'
    OnClick = BotOkClick
  end
  object BotCancel: TButton
    Left = 242
    Top = 186
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    ModalResult = 2
  end
end
