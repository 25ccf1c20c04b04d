object Frame_Connect_iPhone_3: TFrame_Connect_iPhone_3
  Left = 0
  Top = 0
  Width = 420
  Height = 216
  object LabelResultado: TLabel
    Left = 12
    Top = 12
    Width = 396
    Height = 120
    Caption = ''
  end
end
