import QtQuick 2.15

// The small loading spinner: one picture turned by 30 degrees every 100 ms.
Rectangle {
    color: "transparent"

    Image {
        id: spin
        anchors.fill: parent
        source: "qrc:/qml/spin_loading.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
        asynchronous: false
        // Each spinner lives only while it turns: nothing kept between two of them.
        cache: false
    }

    Timer {
        interval: 100
        running: true
        repeat: true
        onTriggered: spin.rotation = (spin.rotation + 30) % 360
    }
}
