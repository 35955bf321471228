#pragma once
// What the game asks of the device: its data folder and unique id, vibration,
// links, the screen-sleep setting, quitting and sharing text. Every effect is
// recorded in the event log; the window front end may hook the ones a desktop
// can carry out (opening a browser, the clipboard).
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class Device {
public:
    static Device& instance();

    // The player's data folder: LUDO_DATA_DIR, else $XDG_DATA_HOME/ludo, else
    // ~/.local/share/ludo. set_data_dir overrides that (an empty path clears
    // the override). The folder is not created here.
    std::string data_dir();
    void set_data_dir(const std::string& path);

    // A random UUID (version 4) created on first use and kept in the file
    // "device_id" of the data folder, so later runs read the same id back.
    std::string unique_id();

    void vibrate();
    void open_url(const std::string& url);
    void set_keep_awake(bool awake);
    bool keep_awake();
    void quit();
    bool quit_requested();
    // Tools that run many sessions in one process start each one afresh.
    void clear_quit_request();
    // Desktop stand-in for the phone's share sheet: a log line plus the clipboard.
    void share_text(const std::string& subject, const std::string& text);

    void set_url_handler(std::function<void(const std::string& url)> handler);
    void set_clipboard_handler(std::function<void(const std::string& text)> handler);

    static std::string make_uuid();
    static bool is_uuid(const std::string& text);

private:
    Device() = default;

    std::mutex mutex_;
    std::optional<std::string> data_dir_override_;
    std::string id_dir_;  // the folder unique_id_ was read from
    std::string unique_id_;
    bool keep_awake_ = false;
    bool quit_requested_ = false;
    std::function<void(const std::string&)> url_handler_;
    std::function<void(const std::string&)> clipboard_handler_;
};

}  // namespace platform
