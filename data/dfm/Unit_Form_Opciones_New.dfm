object Form_Opciones_New: TForm_Opciones_New
  Left = 0
  Top = 0
  Caption = 'Options'
  ClientHeight = 460
  ClientWidth = 640
  Color = clBtnFace
  object PanelArbol: TPanel
    Left = 8
    Top = 8
    Width = 220
    Height = 410
    Anchors = [akLeft, akTop, akBottom]
    Color = clWhite
  end
  object PanelPropiedades: TPanel
    Left = 236
    Top = 8
    Width = 396
    Height = 410
    Anchors = [akLeft, akTop, akRight, akBottom]
    Color = clWhite
  end
  object ButtonCerrar: TButton
    Left = 556
    Top = 426
    Width = 76
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Close'
    ModalResult = 1
  end
end
