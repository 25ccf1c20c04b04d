object Frame_Proyecciones: TFrame_Proyecciones
  Left = 0
  Top = 0
  Width = 520
  Height = 200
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
  object PanelOpcionesProys: TPanel
    Left = 4
    Top = 84
    Width = 250
    Height = 100
    BevelOuter = bvNone
  end
end
