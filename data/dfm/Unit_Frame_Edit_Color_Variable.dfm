object Frame_Edit_Color_Variable: TFrame_Edit_Color_Variable
  Left = 0
  Top = 0
  Width = 200
  Height = 180
  object StringGridColors: TStringGrid
    Left = 0
    Top = 0
    Width = 200
    Height = 180
    Align = alClient
    ColCount = 4
    PopupMenu = PopupMenuColores
    OnClick = StringGridColorsClick
    OnDblClick = StringGridColorsDblClick
    OnDrawCell = StringGridColorsDrawCell
  end
  object EditAlt: TEdit
    Left = 20
    Top = 0
    Width = 60
    Height = 20
    Visible = False
    OnExit = EditAltExit
    OnKeyDown = EditAltKeyDown
  end
  object PopupMenuColores: TPopupMenu
    object PopupNuevoItem: TMenuItem
      Caption = '&Nuevo'
      OnClick = PopupNuevoItemClick
    end
    object PopupDeleteItem: TMenuItem
      Caption = '&Eliminar'
      OnClick = PopupDeleteItemClick
    end
    object PopupSetAsDefault: TMenuItem
      Caption = 'Set as default'
      OnClick = PopupSetAsDefaultClick
    end
    object PopupSaveColorsAs: TMenuItem
      Caption = 'Save colours as...'
      OnClick = PopupSaveColorsAsClick
    end
    object PopupLoadColors: TMenuItem
      Caption = 'Load colours...'
      OnClick = PopupLoadColorsClick
    end
  end
end
