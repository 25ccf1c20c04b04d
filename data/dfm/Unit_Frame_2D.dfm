object Frame_2D: TFrame_2D
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  OnResize = FrameResize
  object PanelToolBars: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 0
    Align = alTop
    BevelOuter = bvNone
  end
  object Panel_Mapa: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 300
    Align = alClient
    BevelOuter = bvNone
    OnResize = Panel_MapaResize
    object PanelScrollHoriz: TPanel
      Left = 0
      Top = 280
      Width = 400
      Height = 20
      Align = alBottom
      BevelOuter = bvNone
      object PanelHorizDerecha: TPanel
        Left = 380
        Top = 0
        Width = 20
        Height = 20
        Align = alRight
        BevelOuter = bvNone
      end
      object ScrollBarHorizontal: TScrollBar
        Left = 0
        Top = 0
        Width = 380
        Height = 20
        Align = alClient
        OnChange = ScrollBarHorizontalChange
      end
    end
    object ScrollBarVertical: TScrollBar
      Left = 380
      Top = 0
      Width = 20
      Height = 280
      Align = alRight
      Kind = sbVertical
      OnChange = ScrollBarVerticalChange
    end
    object Panel_Mapa_2: TPanel
      Left = 0
      Top = 0
      Width = 380
      Height = 280
      Align = alClient
      BevelOuter = bvNone
      object PaintBoxGPS: TPaintBox
        Left = 0
        Top = 0
        Width = 380
        Height = 280
        Align = alClient
        OnPaint = PaintBoxGPSPaint
        OnDragOver = PaintBoxGPSDragOver
        OnDragDrop = PaintBoxGPSDragDrop
      end
    end
  end
  object PopupMenuMultiSelect: TPopupMenu
    object PupupSelectCrearSubtrack: TMenuItem
      Caption = 'Sub-track'
      OnClick = PupupSelectCrearSubtrackClick
    end
    object PupupSelectEliminarPuntos: TMenuItem
      Caption = 'Delete points'
      OnClick = PupupSelectEliminarPuntosClick
    end
    object PopupSelectCerrarTracks: TMenuItem
      Caption = 'Close tracks'
      OnClick = PopupSelectCerrarTracksClick
    end
    object PopupSelectEliminarWaypoints: TMenuItem
      Caption = 'Delete waypoints'
      OnClick = PopupSelectEliminarWaypointsClick
    end
    object PopupSelectGuardarCjtoBalizas: TMenuItem
      Caption = 'Save waypoints'
      OnClick = PopupSelectGuardarCjtoBalizasClick
    end
    object PopupSelectEliminarPolig: TMenuItem
      Caption = 'Eliminar Poligonos'
      OnClick = PopupSelectEliminarPoligClick
    end
    object PopupSelectBuscarMapaRect: TMenuItem
      Caption = 'Best map here'
      OnClick = PopupSelectBuscarMapaRectClick
    end
    object PopupSelectCrearSubMapa: TMenuItem
      Caption = 'Create sub-map'
      OnClick = PopupSelectCrearSubMapaClick
    end
    object PopupSelectCreaSubDEM: TMenuItem
      Caption = 'Create sub-DEM'
      OnClick = PopupSelectCreaSubDEMClick
    end
    object PopupSelectFixDemHoles: TMenuItem
      Caption = 'Fix Dem Holes'
      OnClick = PopupSelectFixDemHolesClick
    end
    object PopupSelectImprimir: TMenuItem
      Caption = 'Print'
      OnClick = PopupSelectImprimirClick
    end
    object PopupSelectGuardarObjetos: TMenuItem
      Caption = 'Save objects'
      Visible = False
      OnClick = PopupSelectGuardarObjetosClick
    end
    object PopupSelectCreaSubMapaPDA: TMenuItem
      Caption = 'Create sub-map for a handheld'
      Visible = False
      OnClick = PopupSelectCreaSubMapaPDAClick
    end
    object PopupSelectCreaSubDEM_PDA: TMenuItem
      Caption = 'Create sub-DEM for a handheld'
      Visible = False
      OnClick = PopupSelectCreaSubDEM_PDAClick
    end
  end
  object PopupMenuNew: TPopupMenu
    object PopupDebugSetClipRect: TMenuItem
      Caption = 'Clip rectangle'
    end
  end
end
