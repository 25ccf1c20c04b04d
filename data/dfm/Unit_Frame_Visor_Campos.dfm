object Frame_Visor_Campos: TFrame_Visor_Campos
  Left = 0
  Top = 0
  Width = 167
  Height = 114
  OnResize = FrameResize
  object PanelFrame3D: TPanel
    Left = 0
    Top = 0
    Width = 167
    Height = 40
    Align = alTop
    BevelOuter = bvNone
    Visible = False
  end
  object SplitterCampos: TSplitter
    Left = 0
    Top = 40
    Width = 167
    Height = 4
    Align = alTop
    Visible = False
  end
  object PanelCampos: TPanel
    Left = 0
    Top = 44
    Width = 167
    Height = 70
    Align = alClient
    BevelOuter = bvNone
    Color = clBtnFace
    PopupMenu = PopupMenuCampos
  end
  object PopupMenuCampos: TPopupMenu
    object PupupCamposSeleccionar: TMenuItem
      Caption = 'Choose fields'
      OnClick = PupupCamposSeleccionarClick
    end
    object PopupCamposVerLista: TMenuItem
      Caption = 'List'
      OnClick = PopupCamposVerListaClick
    end
  end
  object TimerActu: TTimer
    Interval = 1000
    OnTimer = TimerActuTimer
  end
end
