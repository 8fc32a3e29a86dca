#pragma once

namespace ado {

class Connection;

/// A scope of work on a connection: begun by the constructor, kept by Commit(), rolled back by
/// the destructor otherwise. Scopes nest (each is a savepoint). The destructor never throws;
/// the constructor and Commit() throw ComError. The connection must outlive the scope.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Connection& m_connection;
    bool m_done = false;
};

} // namespace ado
