object Form_PruebaLayout: TForm_PruebaLayout
  Left = 0
  Top = 0
  Caption = 'Layout'
  ClientHeight = 300
  ClientWidth = 400
  object Arriba: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 30
    Align = alTop
  end
  object Abajo: TPanel
    Left = 0
    Top = 255
    Width = 400
    Height = 25
    Align = alBottom
  end
  object Estado: TStatusBar
    Left = 0
    Top = 280
    Width = 400
    Height = 20
    Align = alBottom
  end
  object Izquierda: TPanel
    Left = 0
    Top = 30
    Width = 50
    Height = 225
    Align = alLeft
  end
  object Centro: TPanel
    Left = 50
    Top = 30
    Width = 350
    Height = 225
    Align = alClient
  end
  object Derecha: TPruebaPanel
    Left = 330
    Top = 40
    Width = 60
    Height = 20
    Anchors = [akTop, akRight]
  end
  object Estirado: TPruebaPanel
    Left = 60
    Top = 70
    Width = 200
    Height = 20
    Anchors = [akLeft, akTop, akRight]
  end
  object Grupo: TGroupBox
    Left = 60
    Top = 100
    Width = 200
    Height = 100
    Caption = 'Group'
    Anchors = [akLeft, akTop, akRight, akBottom]
    object EnGrupo: TPanel
      Left = 0
      Top = 0
      Width = 10
      Height = 10
      Align = alClient
    end
    object EnGrupoDerecha: TPruebaPanel
      Left = 150
      Top = 10
      Width = 30
      Height = 10
      Anchors = [akTop, akRight]
    end
  end
  inline Marco: TFrame_PruebaMarco
    Left = 270
    Top = 100
    Width = 120
    Height = 80
    inherited Dentro: TPruebaPanel
      OnClick = MarcoDentroClick
    end
  end
end
