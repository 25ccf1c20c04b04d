object Form_PruebaListView: TForm_PruebaListView
  Left = 0
  Top = 0
  Caption = 'List views'
  ClientHeight = 300
  ClientWidth = 500
  object Resultados: TListView
    Left = 10
    Top = 10
    Width = 230
    Height = 200
    ViewStyle = vsReport
    Columns = <
      item
        Caption = 'Name'
        Width = 80
      end
      item
        Caption = 'Distance'
      end
      item
        Caption = 'Bearing'
        Width = 30
      end>
    OnChange = ResultadosChange
    OnCompare = ResultadosCompare
    OnColumnClick = ResultadosColumnClick
  end
  object Otra: TListView
    Left = 250
    Top = 10
    Width = 230
    Height = 200
    ViewStyle = vsReport
    OnStartDrag = OtraStartDrag
  end
  object Iconos: TListView
    Left = 10
    Top = 220
    Width = 100
    Height = 60
    ViewStyle = vsGrande
  end
end
