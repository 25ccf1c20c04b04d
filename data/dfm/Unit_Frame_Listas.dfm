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
  object PanelSup: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 20
    BevelOuter = bvNone
    object LabelSup: TLabel
      Left = 4
      Top = 2
      Width = 390
      Height = 16
      Caption = ''
    end
  end
  object PanelBots1: TPanel
    Left = 270
    Top = 20
    Width = 130
    Height = 160
    BevelOuter = bvNone
    object PanelBots2: TPanel
      Left = 0
      Top = 0
      Width = 130
      Height = 160
      BevelOuter = bvNone
    end
  end
  object StatusBarListas: TStatusBar
    Left = 0
    Top = 180
    Width = 400
    Height = 20
  end
end
