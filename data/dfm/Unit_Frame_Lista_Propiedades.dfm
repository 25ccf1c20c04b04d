object Frame_Lista_Propiedades: TFrame_Lista_Propiedades
  Left = 0
  Top = 0
  Width = 420
  Height = 260
  OnResize = FrameResize
  object StringGridProps: TStringGrid
    Left = 0
    Top = 0
    Width = 420
    Height = 260
    Align = alClient
    ColCount = 2
  end
end
