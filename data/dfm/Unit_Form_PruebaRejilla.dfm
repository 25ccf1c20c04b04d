object Form_PruebaRejilla: TForm_PruebaRejilla
  Left = 0
  Top = 0
  Caption = 'String grids'
  ClientHeight = 300
  ClientWidth = 500
  object Tabla: TStringGrid
    Left = 10
    Top = 10
    Width = 300
    Height = 200
    ColCount = 5
    OnSetEditText = TablaSetEditText
  end
  object Plana: TStringGrid
    Left = 320
    Top = 10
    Width = 150
    Height = 100
    ColCount = 2
    FixedCols = 0
    FixedRows = 0
  end
end
