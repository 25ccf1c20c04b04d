object Frame_Coordenadas: TFrame_Coordenadas
  Left = 0
  Top = 0
  Width = 350
  Height = 56
  object ComboBoxSistema: TComboBox
    Left = 4
    Top = 4
    Width = 110
    Height = 24
    Style = csDropDownList
    OnChange = ComboBoxSistemaChange
  end
  object EditZona: TEdit
    Left = 120
    Top = 4
    Width = 50
    Height = 24
  end
  object LabelX: TLabel
    Left = 4
    Top = 34
    Width = 14
    Height = 16
    Caption = 'X'
  end
  object EditX: TEdit
    Left = 20
    Top = 30
    Width = 150
    Height = 24
  end
  object LabelY: TLabel
    Left = 178
    Top = 34
    Width = 14
    Height = 16
    Caption = 'Y'
  end
  object EditY: TEdit
    Left = 194
    Top = 30
    Width = 150
    Height = 24
  end
end
