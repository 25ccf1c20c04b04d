object Form_Lista_Datums: TForm_Lista_Datums
  Left = 0
  Top = 0
  Caption = 'Datums'
  ClientHeight = 400
  ClientWidth = 420
  Color = clBtnFace
  object PanelLista: TPanel
    Left = 8
    Top = 8
    Width = 404
    Height = 350
    Anchors = [akLeft, akTop, akRight, akBottom]
    Color = clWhite
  end
  object ButtonCerrar: TButton
    Left = 336
    Top = 366
    Width = 76
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Close'
    ModalResult = 1
  end
end
