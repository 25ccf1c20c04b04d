object Form_Esperar_Proceso: TForm_Esperar_Proceso
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Varnoxis'
  ClientHeight = 137
  ClientWidth = 420
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  object PanelSuperior: TPanel
    Left = 0
    Top = 0
    Width = 420
    Height = 23
    Align = alTop
    BevelOuter = bvNone
    object LabelDescripcion: TLabel
      Left = 8
      Top = 4
      Width = 404
      Height = 16
      Anchors = [akLeft, akTop, akRight]
      Caption = ''
    end
  end
  object PanelInferior: TPanel
    Left = 0
    Top = 97
    Width = 420
    Height = 40
    Align = alBottom
    BevelOuter = bvNone
    object BotCancelar: TButton
      Left = 322
      Top = 7
      Width = 90
      Height = 26
      Anchors = [akTop, akRight]
      Caption = '&Cancel'
      ModalResult = 0
      OnClick = BotCancelarClick
    end
  end
  object PanelMonitores: TPanel
    Left = 0
    Top = 23
    Width = 420
    Height = 74
    Align = alClient
    BevelOuter = bvNone
  end
  object TimerVentanaEsperar: TTimer
    Enabled = False
    Interval = 200
    OnTimer = TimerVentanaEsperarTimer
  end
end
