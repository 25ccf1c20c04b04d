object Form_Buscar_Prox: TForm_Buscar_Prox
  Left = 0
  Top = 0
  Caption = 'Search'
  ClientHeight = 420
  ClientWidth = 760
  Color = clBtnFace
  OnActivate = FormActivate
  object PanelIntro: TPanel
    Left = 0
    Top = 0
    Width = 760
    Height = 40
    Anchors = [akLeft, akTop, akRight]
    Color = clBtnFace
    object EditSearchName: TEdit
      Left = 8
      Top = 8
      Width = 300
      Height = 24
    end
    object BotScan: TButton
      Left = 316
      Top = 7
      Width = 90
      Height = 26
      Caption = 'Search'
      OnClick = BotScanClick
    end
  end
  object ListViewObjs: TListView
    Left = 8
    Top = 46
    Width = 504
    Height = 230
    Anchors = [akLeft, akTop, akRight, akBottom]
    ViewStyle = vsReport
    PopupMenu = PopupMenu
    OnChange = ListViewObjsChange
    OnColumnClick = ListViewObjsColumnClick
    Columns = <
      item
        Caption = 'Name'
        Width = 160
      end
      item
        Caption = 'Folder'
        Width = 200
      end
      item
        Caption = 'Scale'
        Width = 60
      end
      item
        Caption = 'Distance'
        Width = 60
      end>
  end
  object PanelPreview: TPanel
    Left = 520
    Top = 46
    Width = 232
    Height = 230
    Anchors = [akTop, akRight, akBottom]
    BevelOuter = bvNone
  end
  object CheckBoxMapas: TCheckBox
    Left = 8
    Top = 284
    Width = 145
    Height = 20
    Anchors = [akLeft, akBottom]
    Caption = 'Maps'
    OnClick = CheckBoxObjectsClick
  end
  object CheckBoxTracks: TCheckBox
    Left = 158
    Top = 284
    Width = 145
    Height = 20
    Anchors = [akLeft, akBottom]
    Caption = 'Tracks'
    OnClick = CheckBoxObjectsClick
  end
  object CheckBoxRelieves: TCheckBox
    Left = 308
    Top = 284
    Width = 145
    Height = 20
    Anchors = [akLeft, akBottom]
    Caption = 'Elevation'
    OnClick = CheckBoxObjectsClick
  end
  object CheckBoxWaypoints: TCheckBox
    Left = 458
    Top = 284
    Width = 145
    Height = 20
    Anchors = [akLeft, akBottom]
    Caption = 'Waypoint files'
    OnClick = CheckBoxObjectsClick
  end
  object CheckBoxRutas: TCheckBox
    Left = 608
    Top = 284
    Width = 145
    Height = 20
    Anchors = [akLeft, akBottom]
    Caption = 'Routes'
    OnClick = CheckBoxObjectsClick
  end
  object CheckBoxFotos: TCheckBox
    Left = 8
    Top = 306
    Width = 145
    Height = 20
    Anchors = [akLeft, akBottom]
    Caption = 'Photos'
    OnClick = CheckBoxObjectsClick
  end
  object CheckBoxInternetMaps: TCheckBox
    Left = 158
    Top = 306
    Width = 145
    Height = 20
    Anchors = [akLeft, akBottom]
    Caption = 'Internet maps'
    OnClick = CheckBoxObjectsClick
  end
  object CheckBoxWaypointIndiv: TCheckBox
    Left = 308
    Top = 306
    Width = 145
    Height = 20
    Anchors = [akLeft, akBottom]
    Caption = 'Waypoints'
    OnClick = CheckBoxObjectsClick
  end
  object CheckBoxGeocodes: TCheckBox
    Left = 458
    Top = 306
    Width = 145
    Height = 20
    Anchors = [akLeft, akBottom]
    Caption = 'Addresses'
    OnClick = CheckBoxObjectsClick
  end
  object RadioButtonBuscarPosicion: TRadioButton
    Left = 8
    Top = 334
    Width = 500
    Height = 20
    Anchors = [akLeft, akBottom]
    Caption = 'Near'
    OnClick = RadioButtonBuscarPosicionClick
  end
  object RadioButtonBuscarEnTodo: TRadioButton
    Left = 8
    Top = 356
    Width = 500
    Height = 20
    Anchors = [akLeft, akBottom]
    Caption = 'Everywhere'
    OnClick = RadioButtonBuscarPosicionClick
  end
  object PopupMenu: TPopupMenu
    object PopupOpenMapFolder: TMenuItem
      Caption = 'Open folder'
      OnClick = PopupOpenMapFolderClick
    end
  end
  object PanelInferior: TPanel
    Left = 0
    Top = 380
    Width = 760
    Height = 40
    Anchors = [akLeft, akRight, akBottom]
    Color = clBtnFace
    object BotBuscarInternet: TButton
      Left = 8
      Top = 7
      Width = 140
      Height = 26
      Caption = 'Internet maps'
      OnClick = BotBuscarInternetClick
    end
    object BotOk: TButton
      Left = 564
      Top = 7
      Width = 90
      Height = 26
      Caption = 'OK'
      OnClick = BotOkClick
    end
    object BotCancel: TButton
      Left = 662
      Top = 7
      Width = 90
      Height = 26
      Caption = 'Cancel'
      ModalResult = 2
    end
  end
end
