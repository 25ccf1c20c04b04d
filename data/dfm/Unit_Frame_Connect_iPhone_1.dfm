object Frame_Connect_iPhone_1: TFrame_Connect_iPhone_1
  Left = 0
  Top = 0
  Width = 440
  Height = 250
  object LabelHelp: TLabel
    Left = 12
    Top = 12
    Width = 416
    Height = 48
    Caption = ' '
  end
  object RadioButtonAutomatic: TRadioButton
    Left = 24
    Top = 72
    Width = 400
    Height = 20
    Caption = 'Automatic'
  end
  object RadioButtonManual: TRadioButton
    Left = 24
    Top = 100
    Width = 400
    Height = 20
    Caption = 'Manual'
  end
  object BotBack: TButton
    Left = 160
    Top = 214
    Width = 84
    Height = 26
    Caption = '&Back'
    Enabled = False
  end
  object BotNext: TButton
    Left = 250
    Top = 214
    Width = 84
    Height = 26
    Caption = '&Next'
    OnClick = BotNextClick
  end
  object BotCancel: TButton
    Left = 344
    Top = 214
    Width = 84
    Height = 26
    Caption = '&Cancel'
    ModalResult = 2
  end
end
