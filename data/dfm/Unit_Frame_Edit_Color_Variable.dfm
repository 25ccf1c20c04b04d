object Frame_Edit_Color_Variable: TFrame_Edit_Color_Variable
  Left = 0
  Top = 0
  Width = 200
  Height = 180
  object MemoColores: TMemo
    Left = 0
    Top = 0
    Width = 200
    Height = 180
    Align = alClient
  end
end
