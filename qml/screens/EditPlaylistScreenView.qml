pragma ComponentBehavior: Bound
import QtQuick
import Norvel

// The add and edit form over a dark backdrop: title, the two tabs, the fields
// (name and URL; the guide address on the M3U tab, user name and password on the
// Xtream tab) and the button. The
// form's controller owns texts, errors and which element has the focus; keys go
// to it first, and what it leaves (typing, the cursor) goes to the fields.
FocusScope {
    id: root
    required property EditPlaylistScreen form
    readonly property string title: form.editing ? Strings.str_update_playlist : Strings.add_playlist
    readonly property var tabTitles: [Strings.add_m3u.toUpperCase(), Strings.xtreme_codes.toUpperCase()]
    // What the dialog shows, for state reports.
    readonly property var rows: tabTitles

    function keyUsed(event) {
        return root.form.handleKeyboard(KeyTools.physicalKey(event.key, event.modifiers, event.isAutoRepeat))
    }
    function elementItem(element) {
        switch (element) {
        case EditPlaylistScreen.M3uTab: return tabs.itemAt(0)
        case EditPlaylistScreen.XtreamTab: return tabs.itemAt(1)
        case EditPlaylistScreen.NameField: return nameInput.field
        case EditPlaylistScreen.UrlField: return urlInput.field
        case EditPlaylistScreen.GuideField: return guideInput.field
        case EditPlaylistScreen.UsernameField: return usernameInput.field
        case EditPlaylistScreen.PasswordField: return passwordInput.field
        default: return submit
        }
    }
    function focusElement() {
        const item = elementItem(root.form.focused)
        if (item)
            item.forceActiveFocus()
    }

    Connections {
        target: root.form
        function onFocusedChanged() { root.focusElement() }
    }
    Component.onCompleted: focusElement()

    Keys.onPressed: event => { event.accepted = root.keyUsed(event) }

    Rectangle {
        anchors.fill: parent
        color: AppColors.dialogBarrier
        // Modal: nothing below gets clicks, hovers or wheel turns.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: panel
        objectName: "alertBox"
        width: Math.min(1000, root.width - 40)
        height: Math.min(600, root.height - 40)
        anchors.centerIn: parent
        color: AppColors.panel
        border.width: 2
        border.color: AppColors.border
        radius: 8
        Accessible.role: Accessible.Dialog
        Accessible.name: root.title

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 40
            spacing: 35

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.title
                color: AppColors.white
                font: AppFonts.resized(AppFonts.titleLarge, 20)
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                Repeater {
                    id: tabs
                    model: root.tabTitles
                    Rectangle {
                        id: tab
                        required property int index
                        required property string modelData
                        readonly property bool active: root.form.tab === index
                        width: 250
                        height: 50
                        color: active ? AppColors.activeTab : AppColors.transparent
                        border.width: activeFocus ? 2 : 0
                        border.color: AppColors.white
                        Accessible.role: Accessible.PageTab
                        Accessible.name: modelData
                        Accessible.focusable: true
                        Accessible.onPressAction: root.form.selectTab(index)
                        Text {
                            anchors.centerIn: parent
                            text: tab.modelData
                            color: tab.active ? AppColors.black : AppColors.white
                            font: AppFonts.reweighted(AppFonts.titleMedium, AppFonts.fontWeightBold)
                            Accessible.ignored: true
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                root.form.focusElement(tab.index)
                                root.form.selectTab(tab.index)
                            }
                        }
                    }
                }
            }

            Grid {
                id: fields
                anchors.horizontalCenter: parent.horizontalCenter
                columns: 2
                columnSpacing: 50
                rowSpacing: 25
                readonly property real fieldWidth: Math.min(400, (panel.width - 150) / 2)

                NormalInputWidget {
                    id: nameInput
                    width: fields.fieldWidth
                    title: Strings.playlist_name
                    hint: "Name"
                    text: root.form.texts[EditPlaylistScreen.Name]
                    valid: !root.form.errors[EditPlaylistScreen.Name]
                    keyFilter: root.keyUsed
                    onEdited: text => root.form.setText(EditPlaylistScreen.Name, text)
                    onFocused: root.form.focusElement(EditPlaylistScreen.NameField)
                }
                NormalInputWidget {
                    id: urlInput
                    width: fields.fieldWidth
                    title: root.form.tab === EditPlaylistScreen.Xtream ? Strings.port : Strings.enter_m3u
                    hint: "http://server_domain:8080"
                    text: root.form.texts[EditPlaylistScreen.Url]
                    valid: !root.form.errors[EditPlaylistScreen.Url]
                    keyFilter: root.keyUsed
                    onEdited: text => root.form.setText(EditPlaylistScreen.Url, text)
                    onFocused: root.form.focusElement(EditPlaylistScreen.UrlField)
                }
                NormalInputWidget {
                    id: guideInput
                    visible: root.form.tab === EditPlaylistScreen.M3u
                    width: fields.fieldWidth
                    title: Strings.epg
                    hint: "http://server_domain/guide.xml.gz"
                    text: root.form.texts[EditPlaylistScreen.Guide]
                    valid: !root.form.errors[EditPlaylistScreen.Guide]
                    keyFilter: root.keyUsed
                    onEdited: text => root.form.setText(EditPlaylistScreen.Guide, text)
                    onFocused: root.form.focusElement(EditPlaylistScreen.GuideField)
                }
                NormalInputWidget {
                    id: usernameInput
                    visible: root.form.tab === EditPlaylistScreen.Xtream
                    width: fields.fieldWidth
                    title: Strings.username
                    hint: "Username"
                    text: root.form.texts[EditPlaylistScreen.Username]
                    valid: !root.form.errors[EditPlaylistScreen.Username]
                    keyFilter: root.keyUsed
                    onEdited: text => root.form.setText(EditPlaylistScreen.Username, text)
                    onFocused: root.form.focusElement(EditPlaylistScreen.UsernameField)
                }
                NormalInputWidget {
                    id: passwordInput
                    visible: root.form.tab === EditPlaylistScreen.Xtream
                    width: fields.fieldWidth
                    title: Strings.password
                    hint: "Password"
                    text: root.form.texts[EditPlaylistScreen.Password]
                    valid: !root.form.errors[EditPlaylistScreen.Password]
                    keyFilter: root.keyUsed
                    field.echoMode: TextInput.Password
                    onEdited: text => root.form.setText(EditPlaylistScreen.Password, text)
                    onFocused: root.form.focusElement(EditPlaylistScreen.PasswordField)
                }
            }

            Rectangle {
                id: submit
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                height: 50
                radius: 6
                color: AppColors.formButton
                border.width: activeFocus || submitMouse.containsMouse ? 2 : 0
                border.color: AppColors.white
                Accessible.role: Accessible.Button
                Accessible.name: root.title
                Accessible.focusable: true
                Accessible.onPressAction: root.form.submit()
                Text {
                    anchors.centerIn: parent
                    text: root.title
                    color: AppColors.white
                    font: AppFonts.titleMedium
                    Accessible.ignored: true
                }
                MouseArea {
                    id: submitMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root.form.focusElement(EditPlaylistScreen.SubmitButton)
                        root.form.submit()
                    }
                }
            }
        }
    }
}
