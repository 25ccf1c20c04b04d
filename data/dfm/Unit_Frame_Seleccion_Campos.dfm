object Frame_Seleccion_Campos: TFrame_Seleccion_Campos
  Left = 0
  Top = 0
  Width = 440
  Height = 300
  OnResize = FrameResize
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 220
    Height = 300
    Align = alLeft
    object LabelDisponibles: TLabel
      Left = 8
      Top = 4
      Width = 200
      Height = 16
      Caption = 'Available fields'
    end
    object ListBoxCamposDisp: TListBox
      Left = 8
      Top = 24
      Width = 166
      Height = 268
      Anchors = [akLeft, akTop, akRight, akBottom]
      Color = clWhite
      MultiSelect = True
    end
    object BotSeleccionar: TButton
      Left = 180
      Top = 100
      Width = 40
      Height = 26
      Anchors = [akTop, akRight]
      Caption = '>'
      OnClick = BotSeleccionarClick
    end
    object BotonDeseleccionar: TButton
      Left = 180
      Top = 132
      Width = 40
      Height = 26
      Anchors = [akTop, akRight]
      Caption = '<'
      OnClick = BotonDeseleccionarClick
    end
  end
  object Panel2: TPanel
    Left = 220
    Top = 0
    Width = 220
    Height = 300
    Align = alClient
    object LabelSeleccionados: TLabel
      Left = 4
      Top = 4
      Width = 200
      Height = 16
      Caption = 'Chosen fields'
    end
    object ListBoxCampos: TListBox
      Left = 4
      Top = 24
      Width = 166
      Height = 268
      Anchors = [akLeft, akTop, akRight, akBottom]
      Color = clWhite
      MultiSelect = True
      OnClick = ListBoxCamposClick
    end
    object BotArriba: TButton
      Left = 180
      Top = 100
      Width = 40
      Height = 26
      Anchors = [akTop, akRight]
      Caption = 'Up'
      OnClick = BotArribaClick
    end
    object BotAbajo2: TButton
      Left = 180
      Top = 132
      Width = 40
      Height = 26
      Anchors = [akTop, akRight]
      Caption = 'Down'
      OnClick = BotAbajo2Click
    end
  end
end
