object Frame_EditSearchButton: TFrame_EditSearchButton
  Left = 0
  Top = 0
  Width = 140
  Height = 24
  object EditSearch: TEdit
    Left = 0
    Top = 0
    Width = 112
    Height = 24
    Anchors = [akLeft, akTop, akRight, akBottom]
    OnKeyDown = EditSearchKeyDown
  end
  object Panel: TPanel
    Left = 112
    Top = 0
    Width = 28
    Height = 24
    Anchors = [akTop, akRight, akBottom]
    BevelOuter = bvNone
    object BotBuscarD: TButton
      Left = 2
      Top = 2
      Width = 24
      Height = 20
      Caption = ''
      OnClick = BotBuscarClick
    end
  end
end
