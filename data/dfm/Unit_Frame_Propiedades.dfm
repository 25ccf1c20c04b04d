object Frame_Propiedades: TFrame_Propiedades
  Left = 0
  Top = 0
  Width = 300
  Height = 400
  object PanelPaint: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 400
    Align = alClient
    BevelOuter = bvNone
    object PanelNav2: TPanel
      Left = 0
      Top = 0
      Width = 300
      Height = 24
      Align = alTop
      BevelOuter = bvNone
      object PaintBoxNav: TPaintBox
        Left = 0
        Top = 0
        Width = 300
        Height = 24
        Align = alClient
      end
    end
    object ComboBoxMultiple: TComboBox
      Left = 0
      Top = 24
      Width = 300
      Height = 22
      Align = alTop
      Style = csDropDownList
      Visible = False
    end
    object ScrollBarProps: TScrollBar
      Left = 283
      Top = 46
      Width = 17
      Height = 354
      Align = alRight
      Kind = sbVertical
      Visible = False
    end
    object PaintBoxProps: TPaintBox
      Left = 0
      Top = 46
      Width = 283
      Height = 354
      Align = alClient
      PopupMenu = PopupMenuProps
    end
  end
  object PopupMenuProps: TPopupMenu
    object MenuCopy: TMenuItem
      Caption = 'Copy'
    end
    object MenuPaste: TMenuItem
      Caption = 'Paste'
    end
    object MenuPredeterninar: TMenuItem
      Caption = 'Set as default'
    end
    object MenuEstilo: TMenuItem
      Caption = 'Style'
    end
    object MenuExportWEB: TMenuItem
      Caption = 'Export web page'
    end
    object MenuViewExplorer: TMenuItem
      Caption = 'Show in file manager'
    end
  end
end
