object Frame_PreVisualizacion: TFrame_PreVisualizacion
  Left = 0
  Top = 0
  Width = 260
  Height = 260
  object PanelOptions: TPanel
    Left = 0
    Top = 0
    Width = 260
    Height = 44
    Align = alTop
    BevelOuter = bvNone
    object CheckCentrar: TCheckBox
      Left = 4
      Top = 2
      Width = 250
      Height = 20
      Caption = 'Centre'
      OnClick = CheckCentrarClick
    end
    object LabelFolder: TLabel
      Left = 4
      Top = 24
      Width = 150
      Height = 16
      Caption = 'Folder'
    end
    object LabelWeb: TLabel
      Left = 180
      Top = 24
      Width = 70
      Height = 16
      Caption = 'Web'
      Font.Color = clBlue
      Font.Style = [fsUnderline]
      OnClick = LabelWebClick
    end
  end
  object PrevisualizationGroup: TGroupBox
    Left = 0
    Top = 44
    Width = 260
    Height = 216
    Align = alClient
    Caption = 'Preview'
    object ToolBarPreview: TToolBar
      Left = 0
      Top = 0
      Width = 250
      Height = 30
      Align = alTop
      object ToolButtonPrev: TToolButton
        Caption = 'Preview'
        OnClick = ToolButtonPrevClick
      end
      object ToolButton2D: TToolButton
        Caption = 'Map'
        OnClick = ToolButton2DClick
      end
      object ToolButtonGrafica: TToolButton
        Caption = 'Chart'
        OnClick = ToolButtonGraficaClick
      end
      object ToolButtonProps: TToolButton
        Caption = 'Properties'
        OnClick = ToolButtonPropsClick
      end
    end
    object PaintBox: TPaintBox
      Left = 0
      Top = 30
      Width = 250
      Height = 180
      Align = alClient
      OnPaint = PaintBoxPaint
    end
  end
  object TimerRepaint: TTimer
    Enabled = False
    Interval = 200
    OnTimer = TimerRepaintTimer
  end
end
