object Form_Dialog_Coords: TForm_Dialog_Coords
  Left = 0
  Top = 0
  Width = 320
  Height = 110
  Caption = 'Position'
  object EditPosicion: TEdit
    Left = 10
    Top = 10
    Width = 300
    Height = 24
    Anchors = [akLeft, akTop, akRight]
  end
  object BotonOK: TButton
    Left = 150
    Top = 50
    Width = 75
    Height = 25
    Caption = 'OK'
    ModalResult = 1
  end
  object BotonCancel: TButton
    Left = 235
    Top = 50
    Width = 75
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
  end
end
