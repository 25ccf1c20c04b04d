object Form_Seleccion_Baliza: TForm_Seleccion_Baliza
  Left = 0
  Top = 0
  Caption = 'Waypoints'
  ClientHeight = 320
  ClientWidth = 300
  Color = clBtnFace
  object PanelLista: TPanel
    Left = 8
    Top = 8
    Width = 284
    Height = 270
    Anchors = [akLeft, akTop, akRight, akBottom]
    Color = clWhite
  end
  object ButtonAceptar: TButton
    Left = 118
    Top = 286
    Width = 84
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&OK'
    ModalResult = 1
  end
  object ButtonCancelar: TButton
    Left = 208
    Top = 286
    Width = 84
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    ModalResult = 2
  end
end
