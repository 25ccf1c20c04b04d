object Frame_Calibrar_Inferior: TFrame_Calibrar_Inferior
  Left = 0
  Top = 0
  Width = 780
  Height = 185
  OnResize = FrameResize
  object Panel_Inferior: TPanel
    Left = 0
    Top = 160
    Width = 780
    Height = 25
    Align = alBottom
    object BotCancelar: TButton
      Left = 8
      Top = 2
      Width = 80
      Height = 22
      Caption = 'Cancel'
      OnClick = BotCancelarClick
    end
    object BotAtras: TButton
      Left = 96
      Top = 2
      Width = 150
      Height = 22
      Caption = 'Back'
      OnClick = BotAtrasClick
    end
    object BotSiguiente: TButton
      Left = 256
      Top = 2
      Width = 150
      Height = 22
      Caption = 'Next'
      OnClick = BotSiguienteClick
    end
    object BotOk: TButton
      Left = 416
      Top = 2
      Width = 80
      Height = 22
      Caption = 'OK'
      OnClick = BotOkClick
    end
  end
  object PageControl_Calibrar: TPageControl
    Left = 0
    Top = 0
    Width = 780
    Height = 160
    Align = alClient
    OnChanging = PageControl_CalibrarChanging
    OnChange = PageControl_CalibrarChange
    object TabSheet_Proyeccion: TTabSheet
      Caption = 'Projection'
      inline Frame_Proyecciones: TFrame_Proyecciones
        Left = 0
        Top = 0
        Width = 520
        Height = 110
        inherited ComboBoxProyecciones: TComboBox
          OnChange = Frame_ProyeccionesComboBoxProyeccionesChange
        end
        inherited ComboBoxDatums: TComboBox
          OnChange = Frame_ProyeccionesComboBoxDatumsChange
        end
      end
    end
    object TabSheet_Marcos: TTabSheet
      Caption = 'Useful zone'
      object LabelDescripcionMarcos: TLabel
        Left = 8
        Top = 8
        Width = 400
        Height = 16
        Caption = ''
      end
      object BotonStartMarcos: TButton
        Left = 8
        Top = 32
        Width = 200
        Height = 25
        Caption = 'Trace'
        OnClick = BotonStartMarcosClick
      end
    end
  end
end
