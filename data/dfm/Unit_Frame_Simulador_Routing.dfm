object Frame_Simulador_Routing: TFrame_Simulador_Routing
  Left = 0
  Top = 0
  Width = 200
  Height = 260
  object BotStart: TButton
    Left = 4
    Top = 4
    Width = 192
    Height = 26
    Anchors = [akLeft, akTop, akRight]
    Caption = 'Start: '
    OnDragDrop = BotStartDragDrop
    OnDragOver = BotStartDragOver
  end
  object BotEnd: TButton
    Left = 4
    Top = 34
    Width = 192
    Height = 26
    Anchors = [akLeft, akTop, akRight]
    Caption = 'End: '
    OnDragDrop = BotEndDragDrop
    OnDragOver = BotEndDragOver
  end
  object CheckBoxMapaDebug: TCheckBox
    Left = 4
    Top = 66
    Width = 300
    Height = 24
    Caption = 'Create Debug Map'
  end
  object CheckBoxMapaDebugRasterGuia: TCheckBox
    Left = 4
    Top = 92
    Width = 300
    Height = 24
    Caption = 'Create Debug Map Raster-Guide'
  end
  object CheckBoxNoRetrys: TCheckBox
    Left = 4
    Top = 118
    Width = 300
    Height = 24
    Caption = 'No Retrys'
  end
  object CheckBoxPlay: TCheckBox
    Left = 4
    Top = 144
    Width = 300
    Height = 24
    Caption = 'Make Play'
  end
  object BotSimular: TButton
    Left = 4
    Top = 172
    Width = 192
    Height = 28
    Anchors = [akLeft, akTop, akRight]
    Caption = 'Simulate! '
    OnClick = BotSimularClick
  end
  object MemoNodosStop: TMemo
    Left = 4
    Top = 204
    Width = 192
    Height = 52
    Anchors = [akLeft, akTop, akRight, akBottom]
  end
end
