object Frame_Arbol_Datos: TFrame_Arbol_Datos
  Left = 0
  Top = 0
  Width = 250
  Height = 250
  Color = clWhite
  object TreeViewDatos: TTreeView
    Left = 0
    Top = 0
    Width = 250
    Height = 250
    Align = alClient
    Color = clWhite
    DragMode = dmAutomatic
    MultiSelect = True
    MultiSelectStyle = [msControlSelect, msShiftSelect]
    ReadOnly = False
  end
end
