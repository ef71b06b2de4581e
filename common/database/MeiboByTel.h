// The customers registered under a telephone number: the one lookup an incoming call, the
// dictionary search and the card's same-number check share.
#pragma once

class FbStatement;
class QString;

// Prepares q as "SELECT columns FROM CsmMeibo WHERE Tel1 = :Tel OR Tel2 = :Tel OR Tel3 = :Tel" with
// tel bound as a value; the caller runs it inside its transaction.
void PrepareMeiboByTel(FbStatement &q, const QString &columns, const QString &tel);
