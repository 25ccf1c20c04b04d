object Frame_Proyecciones: TFrame_Proyecciones
  Left = 0
  Top = 0
  Width = 520
  Height = 110
  object LabelProyeccion: TLabel
    Left = 4
    Top = 4
    Width = 80
    Height = 16
    Caption = 'Projection'
  end
  object ComboBoxProyecciones: TComboBox
    Left = 4
    Top = 22
    Width = 180
    Height = 24
    Style = csDropDownList
    OnChange = ComboBoxProyeccionesChange
  end
  object LabelZona: TLabel
    Left = 190
    Top = 4
    Width = 60
    Height = 16
    Caption = 'Zone'
  end
  object EditZona: TEdit
    Left = 190
    Top = 22
    Width = 60
    Height = 24
  end
  object BotUnidades: TButton
    Left = 4
    Top = 52
    Width = 180
    Height = 26
    Caption = 'Units and offsets'
    OnClick = BotUnidadesClick
  end
  object PanelDatum: TPanel
    Left = 260
    Top = 0
    Width = 250
    Height = 50
    object LabelDatum: TLabel
      Left = 4
      Top = 4
      Width = 80
      Height = 16
      Caption = 'Datum'
    end
    object ComboBoxDatums: TComboBox
      Left = 4
      Top = 22
      Width = 240
      Height = 24
      Style = csDropDownList
      OnChange = ComboBoxDatumsChange
    end
  end
end
