object Frame_Esperar_SubProceso: TFrame_Esperar_SubProceso
  Left = 0
  Top = 0
  Width = 420
  Height = 74
  object Panel_Subproceso: TPanel
    Left = 0
    Top = 0
    Width = 420
    Height = 74
    Align = alClient
    BevelOuter = bvNone
    object LabelDescripcion2: TLabel
      Left = 8
      Top = 6
      Width = 404
      Height = 16
      Anchors = [akLeft, akTop, akRight]
      Caption = ''
    end
    object PanelBarraTemps: TPanel
      Left = 8
      Top = 28
      Width = 404
      Height = 36
      Anchors = [akLeft, akTop, akRight]
      BevelOuter = bvNone
      object ProgressBarProceso: TProgressBar
        Left = 0
        Top = 0
        Width = 404
        Height = 17
        Anchors = [akLeft, akTop, akRight]
        Max = 10000
      end
      object LabelTiempoFalta: TLabel
        Left = 0
        Top = 19
        Width = 404
        Height = 16
        Anchors = [akLeft, akTop, akRight]
        Alignment = taRightJustify
        Caption = ''
      end
    end
  end
end
