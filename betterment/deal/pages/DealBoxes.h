// The boxes of a deal's input pages as the user knows them: the page that
// shows a stored column and the words of its caption, for the messages that
// name a box whose stored value could not be read.
#pragma once

#include <string>
#include <string_view>

namespace betterment {

// "דף 1, שדה \"תאריך המכירה\"" for the column S2_S_DATE; a deduction's column
// is named with its row's number ("S3_N_DATE(2)"); "" for a column no page
// shows.
std::string DealBoxName(std::string_view field);

// The field a deduction's column is given back as: "S3_N_DATE(2)".
std::string DeductionField(const char* column, int row);

}  // namespace betterment
