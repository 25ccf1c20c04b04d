object Frame_Image_Library: TFrame_Image_Library
  Left = 0
  Top = 0
  Width = 200
  Height = 300
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 200
    Height = 28
    Align = alTop
    BevelOuter = bvNone
    object ButtonModo: TButton
      Left = 2
      Top = 2
      Width = 60
      Height = 24
      Caption = 'Style'
      OnClick = ButtonModoClick
    end
    object ComboBoxSelectColection: TComboBox
      Left = 66
      Top = 2
      Width = 132
      Height = 24
      Anchors = [akLeft, akTop, akRight]
      Style = csDropDownList
      OnChange = ComboBoxSelectColectionChange
    end
  end
  object ListView16: TListView
    Left = 0
    Top = 28
    Width = 200
    Height = 272
    Align = alClient
    Color = clWhite
    DragMode = dmAutomatic
    ViewStyle = vsList
    OnStartDrag = ListBoxEdgeStartDrag
  end
  object ImageList32: TImageList
    Width = 32
    Height = 32
  end
  object ImageList16: TImageList
    Width = 16
    Height = 16
  end
end
