object Frame_Lupa: TFrame_Lupa
  Left = 0
  Top = 0
  Width = 200
  Height = 200
  object PaintBoxLupa: TPaintBox
    Left = 0
    Top = 0
    Width = 200
    Height = 200
    Align = alClient
    OnPaint = PaintBoxLupaPaint
  end
end
