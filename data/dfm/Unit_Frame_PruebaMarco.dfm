object Frame_PruebaMarco: TFrame_PruebaMarco
  Left = 0
  Top = 0
  Width = 120
  Height = 80
  OnResize = FrameResize
  object Dentro: TPruebaPanel
    Left = 10
    Top = 10
    Width = 50
    Height = 20
    OnClick = DentroClick
  end
end
