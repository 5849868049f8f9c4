#pragma once
namespace eng {

// The platform's back key and the desktop's Escape both arrive as Back.
enum class KeyCode { Back, Other };

}  // namespace eng
