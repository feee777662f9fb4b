import QtQuick
import Norvel

// The device's MAC address and device key, selectable for the web portal.
AlertDialog {
    id: dialog
    property string macAddress
    property string deviceKey
    anchors.fill: parent
    visible: false
    title: Strings.account
    dialogWidth: 700
    dialogHeight: 300
    titleHeight: 60
    paddingLeft: 40; paddingRight: 40; paddingTop: 20; paddingBottom: 20
    rows: [Strings.mac_address + ": " + macAddress, Strings.device_key + ": " + deviceKey]

    function open() { visible = true; forceActiveFocus() }
    onDismissed: visible = false
    Keys.onPressed: event => {
        if (KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat) === PhysicalKey.Escape) {
            event.accepted = true
            visible = false
        }
    }

    Column {
        anchors.fill: parent
        spacing: 24
        Repeater {
            model: [
                { label: Strings.mac_address, value: dialog.macAddress },
                { label: Strings.device_key, value: dialog.deviceKey }
            ]
            Row {
                id: row
                required property var modelData
                spacing: 20
                Text {
                    width: 180
                    text: row.modelData.label
                    color: AppColors.dim
                    font: AppFonts.resized(AppFonts.titleMedium, 18)
                }
                TextEdit {
                    text: row.modelData.value
                    readOnly: true
                    selectByMouse: true
                    color: AppColors.white
                    selectionColor: AppColors.accent
                    font: AppFonts.resized(AppFonts.titleMedium, 18)
                    Accessible.role: Accessible.EditableText
                    Accessible.name: row.modelData.label
                    Accessible.readOnly: true
                }
            }
        }
    }
}
