object Form_PruebaControles: TForm_PruebaControles
  Left = 0
  Top = 0
  Caption = 'Standard controls'
  ClientHeight = 300
  ClientWidth = 400
  Color = clBtnFace
  object Libre: TLabel
    Left = 10
    Top = 10
    Width = 200
    Height = 13
    Caption = 'ab'
  end
  object Envuelta: TLabel
    Left = 10
    Top = 30
    Width = 200
    Height = 13
    Caption = 'ab'
    WordWrap = True
  end
  object Derecha: TLabel
    Left = 10
    Top = 50
    Width = 200
    Height = 13
    Caption = 'ab'
    Alignment = taRightJustify
    Font.Color = clBlue
    Font.Style = [fsUnderline]
  end
  object Edicion: TEdit
    Left = 220
    Top = 10
    Width = 100
    Height = 21
    Text = 'abcdef'
    OnChange = EdicionChange
  end
  object Aceptar: TButton
    Left = 220
    Top = 40
    Width = 60
    Height = 25
    Caption = 'OK'
    ModalResult = 1
    OnClick = AceptarClick
  end
  object Nada: TButton
    Left = 290
    Top = 40
    Width = 60
    Height = 25
    Caption = 'None'
    ModalResult = 0
  end
  object Vertical: TTrackBar
    Left = 10
    Top = 80
    Width = 36
    Height = 100
    Max = 50
  end
  object Cuadrada: TTrackBar
    Left = 50
    Top = 80
    Width = 40
    Height = 40
  end
  object Barra: TScrollBar
    Left = 90
    Top = 80
    Width = 17
    Height = 100
  end
  object Progreso: TProgressBar
    Left = 120
    Top = 80
    Width = 100
    Height = 17
    Max = 50
  end
  object Plano: TPanel
    Left = 230
    Top = 80
    Width = 80
    Height = 60
    BevelOuter = bvNone
    object EnPlano: TPanel
      Left = 0
      Top = 0
      Width = 10
      Height = 10
      Align = alClient
    end
  end
  object Alzado: TPanel
    Left = 320
    Top = 80
    Width = 70
    Height = 60
    PopupMenu = Menu
    object EnAlzado: TPanel
      Left = 0
      Top = 0
      Width = 10
      Height = 10
      Align = alClient
    end
  end
  object Menu: TPopupMenu
    object Uno: TMenuItem
      Caption = 'One'
      OnClick = UnoClick
    end
    object Raya: TMenuItem
      Caption = '-'
    end
    object Tres: TMenuItem
      Caption = 'Three'
      OnClick = TresClick
    end
    object Oculto: TMenuItem
      Caption = 'Hidden'
      Visible = False
    end
    object Cinco: TMenuItem
      Caption = 'Five'
    end
  end
  object Reloj: TTimer
    Enabled = False
    Interval = 10
    OnTimer = RelojTimer
  end
  object Imagenes: TImageList
    Width = 0
  end
  object Estado: TStatusBar
    Left = 0
    Top = 280
    Width = 400
    Height = 20
    Align = alTop
  end
end
