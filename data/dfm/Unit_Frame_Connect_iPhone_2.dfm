object Frame_Connect_iPhone_2: TFrame_Connect_iPhone_2
  Left = 0
  Top = 0
  Width = 440
  Height = 250
  object LabelHelpPage2: TLabel
    Left = 12
    Top = 8
    Width = 416
    Height = 36
    Caption = ' '
  end
  object LabeledEditUserName: TLabeledEdit
    Left = 140
    Top = 52
    Width = 288
    Height = 24
    Caption = 'User name'
  end
  object LabeledEditIPAddress: TLabeledEdit
    Left = 140
    Top = 94
    Width = 288
    Height = 24
    Caption = 'Address'
  end
  object LabeledEditPassword: TLabeledEdit
    Left = 140
    Top = 136
    Width = 288
    Height = 24
    Caption = 'Password'
  end
  object BotBack: TButton
    Left = 160
    Top = 214
    Width = 84
    Height = 26
    Caption = '&Back'
    OnClick = BotBackClick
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
