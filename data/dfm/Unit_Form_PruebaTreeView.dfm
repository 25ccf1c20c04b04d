object Form_PruebaTreeView: TForm_PruebaTreeView
  Left = 0
  Top = 0
  Caption = 'Tree views'
  ClientHeight = 300
  ClientWidth = 500
  object Arbol: TTreeView
    Left = 10
    Top = 10
    Width = 200
    Height = 250
    DragMode = dmAutomatic
    OnEditing = ArbolEditing
    OnEdited = ArbolEdited
    OnEndDrag = ArbolEndDrag
  end
  object Sin: TTreeView
    Left = 220
    Top = 10
    Width = 100
    Height = 100
    ReadOnly = True
    MultiSelectStyle = [msControlSelect, msShiftSelect]
  end
  object Destino: TListBox
    Left = 340
    Top = 20
    Width = 120
    Height = 120
  end
end
