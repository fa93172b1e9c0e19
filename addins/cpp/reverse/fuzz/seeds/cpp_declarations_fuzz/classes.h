/*
 * Gathers class, macro, friend, typedef, enumeration, bit-field, function-pointer and alias
 * declarations in one small text as input for a declaration parser.
 */
namespace N {
template <typename T, int N = 3> class Q_CORE_EXPORT A : public B<T> {
    Q_OBJECT
    Q_PROPERTY(int x READ x)
public:
    A(int x = 0);
    virtual ~A();
    bool operator==(const A&) const;
    friend class F;
    typedef struct {
        int y;
    } S, *PS;
    enum class E : int { X = 1, Y };
    static const int a : 3, *b;
    void (*cb)(int);
};
class N::C::D { };
using L = QList<int>;
}
