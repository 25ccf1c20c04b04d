object Frame_Listas: TFrame_Listas
  Left = 0
  Top = 0
  Width = 400
  Height = 200
  Color = clWhite
  object PanelBotones: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 26
    BevelOuter = bvNone
    object ButtonSubir: TButton
      Left = 2
      Top = 1
      Width = 60
      Height = 24
      Caption = 'Up'
      OnClick = ButtonSubirClick
    end
    object ButtonBajar: TButton
      Left = 64
      Top = 1
      Width = 60
      Height = 24
      Caption = 'Down'
      OnClick = ButtonBajarClick
    end
    object ButtonBuscar: TButton
      Left = 126
      Top = 1
      Width = 60
      Height = 24
      Caption = 'Search'
      OnClick = ButtonBuscarClick
    end
  end
end
