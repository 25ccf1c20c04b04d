object Frame_Coordenada_Angular: TFrame_Coordenada_Angular
  Left = 0
  Top = 0
  Width = 180
  Height = 22
  object LabelTipo: TLabel
    Left = 0
    Top = 4
    Width = 40
    Height = 14
    Caption = 'Lat'
  end
  object EditAngulo: TEdit
    Left = 42
    Top = 0
    Width = 138
    Height = 22
    Anchors = [akLeft, akTop, akRight]
  end
end
