object Form_Propiedades_Subtrack: TForm_Propiedades_Subtrack
  Left = 0
  Top = 0
  Caption = 'Sub-track'
  ClientHeight = 240
  ClientWidth = 360
  Color = clBtnFace
  object MemoDatos: TMemo
    Left = 8
    Top = 8
    Width = 344
    Height = 192
    Anchors = [akLeft, akTop, akRight, akBottom]
    Color = clWhite
  end
  object ButtonCerrar: TButton
    Left = 262
    Top = 208
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Close'
    ModalResult = 1
  end
end
