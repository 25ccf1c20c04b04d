object Frame_Warnings: TFrame_Warnings
  Left = 0
  Top = 0
  Width = 400
  Height = 150
  object ListBoxWarnings: TListBox
    Left = 0
    Top = 0
    Width = 400
    Height = 150
    Align = alClient
    Color = clWhite
    PopupMenu = PopupMenuWarnings
    OnContextPopup = ListBoxWarningsContextPopup
  end
  object PopupMenuWarnings: TPopupMenu
    object MenuQuitar: TMenuItem
      Caption = 'Remove'
      OnClick = MenuQuitarClick
    end
    object MenuIgnorar: TMenuItem
      Caption = 'Ignore this code'
      OnClick = MenuIgnorarClick
    end
    object MenuDebugNextTime: TMenuItem
      Caption = 'Debug next time'
      OnClick = MenuDebugNextTimeClick
    end
    object MenuClearAll: TMenuItem
      Caption = 'Clear all'
      OnClick = MenuClearAllClick
    end
    object MenuCopy: TMenuItem
      Caption = 'Copy'
      OnClick = MenuCopyClick
    end
  end
end
