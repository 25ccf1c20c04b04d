object Frame_Transparencia: TFrame_Transparencia
  Left = 0
  Top = 0
  Width = 150
  Height = 300
  object PanelAlpha: TPanel
    Left = 0
    Top = 0
    Width = 150
    Height = 270
    Align = alClient
    BevelOuter = bvNone
    object PaintBoxGraduado: TPaintBox
      Left = 4
      Top = 24
      Width = 16
      Height = 240
      Anchors = [akLeft, akTop, akBottom]
      OnPaint = PaintBoxGraduadoPaint
    end
    object LabelMap: TLabel
      Left = 26
      Top = 4
      Width = 56
      Height = 16
      Caption = 'Map'
    end
    object TrackBarTranspMapa: TTrackBar
      Left = 30
      Top = 24
      Width = 40
      Height = 240
      Anchors = [akLeft, akTop, akBottom]
      Max = 100
      OnChange = TrackBarTranspMapaChange
    end
    object LabelTrack: TLabel
      Left = 84
      Top = 4
      Width = 62
      Height = 16
      Caption = 'Tracks'
    end
    object TrackBarTranspTrack: TTrackBar
      Left = 90
      Top = 24
      Width = 40
      Height = 240
      Anchors = [akLeft, akTop, akBottom]
      Max = 255
      OnChange = TrackBarTranspTrackChange
    end
  end
  object PanelTransVect: TPanel
    Left = 0
    Top = 270
    Width = 150
    Height = 30
    Align = alBottom
    BevelOuter = bvNone
    object CheckBoxMult: TCheckBox
      Left = 4
      Top = 6
      Width = 140
      Height = 17
      Caption = 'Multiply'
    end
  end
end
