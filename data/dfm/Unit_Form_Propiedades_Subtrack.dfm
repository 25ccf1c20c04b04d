object Form_Propiedades_Subtrack: TForm_Propiedades_Subtrack
  Left = 0
  Top = 0
  Caption = 'Sub-track'
  ClientHeight = 300
  ClientWidth = 440
  Color = clBtnFace
  object PanelLista: TPanel
    Left = 8
    Top = 8
    Width = 424
    Height = 250
    Anchors = [akLeft, akTop, akRight, akBottom]
    BevelOuter = bvNone
  end
  object LabelVacio: TLabel
    Left = 8
    Top = 8
    Width = 424
    Height = 20
    Caption = 'No track'
    Visible = False
  end
  object ButtonWeb: TButton
    Left = 246
    Top = 266
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Web page...'
    OnClick = ButtonWebClick
  end
  object ButtonCerrar: TButton
    Left = 342
    Top = 266
    Width = 90
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Close'
    ModalResult = 1
  end
end
