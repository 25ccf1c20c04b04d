object Form_Vista_Total: TForm_Vista_Total
  Left = 600
  Top = 400
  BorderStyle = bsSizeable
  Caption = 'Overview'
  ClientHeight = 320
  ClientWidth = 300
  Color = clBtnFace
  object PaintBoxTotal: TPaintBox
    Left = 0
    Top = 0
    Width = 300
    Height = 300
    Anchors = [akLeft, akTop, akRight, akBottom]
    OnPaint = PaintBoxTotalPaint
  end
  object CheckBoxAnclado: TCheckBox
    Left = 4
    Top = 302
    Width = 120
    Height = 17
    Anchors = [akLeft, akBottom]
    Caption = 'Docked'
    OnClick = CheckBoxAncladoClick
  end
end
