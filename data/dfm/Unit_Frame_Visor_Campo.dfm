object Frame_Visor_Campo: TFrame_Visor_Campo
  Left = 0
  Top = 0
  Width = 160
  Height = 60
  object LabelNombre: TLabel
    Left = 2
    Top = 2
    Width = 150
    Height = 16
    Caption = ''
  end
  object LabelValor: TLabel
    Left = 2
    Top = 20
    Width = 150
    Height = 16
    Caption = ''
  end
  object PanelCampo: TPanel
    Left = 0
    Top = 0
    Width = 160
    Height = 60
    Align = alClient
    BevelOuter = bvNone
    Color = clWhite
    object Label1: TLabel
      Left = 2
      Top = 2
      Width = 10
      Height = 16
      Caption = ''
      Visible = False
    end
    object PaintBoxCampo: TPaintBox
      Left = 0
      Top = 0
      Width = 160
      Height = 60
      Align = alClient
      PopupMenu = PopupMenuVisorCampo
      OnPaint = PaintBoxCampoPaint
    end
  end
  object PopupMenuVisorCampo: TPopupMenu
    object MenuVisorDigital: TMenuItem
      Caption = 'Digital'
      OnClick = MenuVisorDigitalClick
    end
    object MenuVisorReloj: TMenuItem
      Caption = 'Dial'
      OnClick = MenuVisorRelojClick
    end
    object MenuVisorBarra: TMenuItem
      Caption = 'Bar'
    end
    object MenuVisorGrafica: TMenuItem
      Caption = 'Graph'
    end
    object MenuVisorAlarmas: TMenuItem
      Caption = 'Alarm'
      OnClick = MenuVisorAlarmasClick
    end
    object MenuVisorSelecCampos: TMenuItem
      Caption = 'Fields'
      OnClick = MenuVisorSelecCamposClick
    end
    object MenuCamposVerLista: TMenuItem
      Caption = 'List'
      OnClick = MenuCamposVerListaClick
    end
    object MenuVisorResetearValor: TMenuItem
      Caption = 'Reset'
      OnClick = MenuVisorResetearValorClick
    end
    object MenuVisorCopiar: TMenuItem
      Caption = 'Copy'
      OnClick = MenuVisorCopiarClick
    end
  end
end
