object Frame_Coordenada_Angular: TFrame_Coordenada_Angular
  Left = 0
  Top = 0
  Width = 230
  Height = 26
  object PanelLabel: TPanel
    Left = 0
    Top = 0
    Width = 40
    Height = 26
    Align = alLeft
    BevelOuter = bvNone
    object St: TLabel
      Left = 2
      Top = 6
      Width = 30
      Height = 14
      Caption = 'LAT'
    end
  end
  object PanelEdits: TPanel
    Left = 40
    Top = 0
    Width = 190
    Height = 26
    Align = alClient
    BevelOuter = bvNone
    object EditGr2: TRichEdit
      Left = 0
      Top = 0
      Width = 50
      Height = 26
      Text = 'EditGr2'
      PopupMenu = PopupMenuCoords
      OnChange = EditGr2Change
      OnExit = EditGr2Exit
      OnContextPopup = EditGr2ContextPopup
    end
    object EditGr: TEdit
      Left = 0
      Top = 0
      Width = 10
      Height = 24
      OnChange = EditGrChange
      OnEnter = EditGrEnter
    end
    object LabelMetros: TLabel
      Left = 52
      Top = 0
      Width = 8
      Height = 14
      Caption = ''
    end
    object EditMin: TEdit
      Left = 63
      Top = 0
      Width = 80
      Height = 26
      PopupMenu = PopupMenuCoords
      OnChange = EditMinChange
      OnContextPopup = EditGr2ContextPopup
    end
    object LabelMin: TLabel
      Left = 146
      Top = 0
      Width = 4
      Height = 14
      Caption = ''
    end
    object EditSeg: TEdit
      Left = 155
      Top = 0
      Width = 45
      Height = 26
      PopupMenu = PopupMenuCoords
      OnChange = EditSegChange
      OnContextPopup = EditGr2ContextPopup
    end
    object LabelSeg: TLabel
      Left = 205
      Top = 0
      Width = 6
      Height = 14
      Caption = '"'
    end
    object ComboBoxSigno: TComboBox
      Left = 150
      Top = 0
      Width = 48
      Height = 26
      Style = csDropDownList
      OnChange = EditMinChange
    end
  end
  object PopupMenuCoords: TPopupMenu
    object MenuCopy: TMenuItem
      Caption = 'Copy'
      OnClick = MenuCopyClick
    end
    object MenuPaste: TMenuItem
      Caption = 'Paste'
      OnClick = MenuPasteClick
    end
  end
end
