#pragma once
// User passwords. New passwords are stored as libsodium Argon2id strings; rows written by
// the back-office program hold the older reversible form made by MixChars, which the
// login still accepts.
#include <QString>

// The reversible transform of the older stored form: each character's single-byte code is
// shifted down at odd positions (counted from 1) and up at even positions; UnmixChars
// undoes it. Codes wrap round within 0..255, so every single-byte text comes back
// unchanged; a character with no single-byte code is taken as "?".
QString MixChars(const QString& text);
QString UnmixChars(const QString& text);

// True when every character of a new password is printable ASCII (blank to "~").
bool PasswordCharsAllowed(const QString& password);
// The message a window shows when PasswordCharsAllowed refuses a password.
QString PasswordCharsMessage();

// True when the password holds nothing but blanks (or nothing): never stored, never
// signs in.
bool IsBlankPassword(const QString& password);
// True when a stored user1.Password is in the older MixChars form, not an Argon2id string.
bool IsLegacyPassword(const QString& stored);

// An Argon2id string (crypto_pwhash_str, interactive limits) of the password as given.
// Throws std::runtime_error when the library cannot hash (out of memory), and
// std::invalid_argument for a blank password, which is never stored.
QString HashUserPassword(const QString& password);

// Checks a typed password against a stored user1.Password: an "$argon2" string is
// verified with libsodium, anything else is the older MixChars form and is compared
// exactly with UnmixChars of it. The typed password is taken without leading and
// trailing blanks. A blank typed password, or an empty stored one, never matches.
bool VerifyUserPassword(const QString& stored, const QString& typed);
