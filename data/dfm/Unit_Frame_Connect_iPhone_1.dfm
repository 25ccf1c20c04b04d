object Frame_Connect_iPhone_1: TFrame_Connect_iPhone_1
  Left = 0
  Top = 0
  Width = 420
  Height = 216
  object LabelTexto: TLabel
    Left = 12
    Top = 12
    Width = 396
    Height = 40
    Caption = 'Handhelds on the same network can be found automatically.'
  end
  object CheckBoxAutomatico: TCheckBox
    Left = 12
    Top = 60
    Width = 396
    Height = 20
    Caption = 'Discover handhelds automatically'
  end
end
