object Frame_Connect_iPhone_3: TFrame_Connect_iPhone_3
  Left = 0
  Top = 0
  Width = 440
  Height = 250
  object LabelTextEnd: TLabel
    Left = 12
    Top = 12
    Width = 416
    Height = 48
    Caption = ' '
  end
  object CheckBoxReconectBonjour: TCheckBox
    Left = 24
    Top = 72
    Width = 400
    Height = 20
    Caption = 'Reconnect'
    OnClick = CheckBoxReconectBonjourClick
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
    Enabled = False
  end
  object BotCancel: TButton
    Left = 344
    Top = 214
    Width = 84
    Height = 26
    Caption = '&Close'
    ModalResult = 1
  end
end
