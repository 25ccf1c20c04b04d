object Frame_Buscar_String: TFrame_Buscar_String
  Left = 0
  Top = 0
  Width = 540
  Height = 26
  object LabelTitulo: TLabel
    Left = 2
    Top = 5
    Width = 50
    Height = 16
    Caption = 'Search'
  end
  object EditTexto: TEdit
    Left = 56
    Top = 1
    Width = 140
    Height = 24
    OnChange = EditTextoChange
  end
  object CheckBoxFiltrar: TCheckBox
    Left = 200
    Top = 4
    Width = 60
    Height = 18
    Caption = 'Filter'
    OnClick = CheckBoxFiltrarClick
  end
  object ButtonAnterior: TButton
    Left = 262
    Top = 1
    Width = 28
    Height = 24
    Caption = '<'
    OnClick = ButtonAnteriorClick
  end
  object ButtonSiguiente: TButton
    Left = 292
    Top = 1
    Width = 28
    Height = 24
    Caption = '>'
    OnClick = ButtonSiguienteClick
  end
  object LabelEncontrados: TLabel
    Left = 324
    Top = 5
    Width = 40
    Height = 16
    Caption = ''
  end
  object ButtonCerrar: TButton
    Left = 368
    Top = 1
    Width = 28
    Height = 24
    Caption = 'X'
    OnClick = ButtonCerrarClick
  end
  object CheckListBoxCampos: TCheckListBox
    Left = 400
    Top = 1
    Width = 136
    Height = 24
  end
end
