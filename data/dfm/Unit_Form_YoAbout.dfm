object Form_YoAbout: TForm_YoAbout
  Left = 0
  Top = 0
  Caption = 'About'
  ClientHeight = 140
  ClientWidth = 320
  Color = clBtnFace
  object LabelNombre: TLabel
    Left = 16
    Top = 16
    Width = 288
    Height = 20
    Caption = 'Varnoxis'
  end
  object LabelVersion: TLabel
    Left = 16
    Top = 44
    Width = 288
    Height = 16
    Caption = 'Version'
  end
  object LabelFecha: TLabel
    Left = 16
    Top = 66
    Width = 288
    Height = 16
    Caption = ' '
  end
  object ButtonAceptar: TButton
    Left = 228
    Top = 104
    Width = 76
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = 'OK'
    ModalResult = 1
  end
end
